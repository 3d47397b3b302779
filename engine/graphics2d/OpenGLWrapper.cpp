/*
 * Keeps the one marker instance: Create makes it only when none exists, and Destroy deletes it and
 * sets the pointer back to null.
 */
#include "engine/graphics2d/OpenGLWrapper.h"

namespace ka {

OpenGLWrapper* OpenGLWrapper::sm_pInstance = nullptr;

void OpenGLWrapper::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new OpenGLWrapper();
    }
}

void OpenGLWrapper::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

}  // namespace ka
