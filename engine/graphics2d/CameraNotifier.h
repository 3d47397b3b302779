// The record through which a 2D camera tells its owner that a motion started,
// was cut short or arrived. Whoever creates the record owns it.
#pragma once

#include <cstdint>

namespace ka {

struct CameraNotifier {
    // Called with m_pObject and the camera's notification code: 1 when
    // tracking starts or a snap cuts a motion short, 0 when a pan arrives.
    typedef void (*Function)(void* object, std::int32_t* code);

    void* m_pObject;  // the camera calls nothing while this is null
    Function m_pFunction;
};

}  // namespace ka
