// Loads a deliverable library and creates its application through the one
// symbol it exports, CreateApp. The pointer handed back keeps the library
// loaded: releasing its last share destroys the application, then unloads it.
#pragma once

#include "platform/AppInterface.h"

#include <string>

namespace host {

class AppLoader {
public:
    // An empty pointer, with the reason in error, when the library cannot be
    // loaded, has no CreateApp, or CreateApp gives no application.
    static boost::shared_ptr<CAppInterface> Load(std::string const& path, void* pParam, std::string& error);
};

}  // namespace host
