/*
 * Opens a library with dlopen, finds and calls its CreateApp, and returns the application in a
 * shared pointer whose deleter owns the library. Every failure writes a reason into error and
 * returns an empty pointer. Once the handle exists, LoadedLibrary closes it on each of those
 * paths.
 */
#include "host/AppLoader.h"

#include <dlfcn.h>

#include <exception>
#include <memory>

namespace host {

namespace {

// Owns one loaded library and the application it made, and releases them in
// that order: the application's code lives in the library.
class LoadedLibrary {
public:
    explicit LoadedLibrary(void* handle) : m_pHandle(handle) {}
    ~LoadedLibrary()
    {
        // The application is released first because its destructor runs library code that dlclose
        // would unmap.
        m_pApp.reset();
        dlclose(m_pHandle);
    }
    LoadedLibrary(LoadedLibrary const&) = delete;
    LoadedLibrary& operator=(LoadedLibrary const&) = delete;

    boost::shared_ptr<CAppInterface> m_pApp;

private:
    void* m_pHandle;
};

// Deleter of the pointer handed out: drops the library with its application.
struct ReleaseLibrary {
    std::shared_ptr<LoadedLibrary> pLibrary;
    void operator()(CAppInterface*) { pLibrary.reset(); }
};

}  // namespace

boost::shared_ptr<CAppInterface> AppLoader::Load(std::string const& path, void* pParam, std::string& error)
{
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        char const* reason = dlerror();
        error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason");
        return boost::shared_ptr<CAppInterface>();
    }
    auto library = std::make_shared<LoadedLibrary>(handle);
    // Clears any earlier dlerror state before the lookup.
    dlerror();
    void* const symbol = dlsym(handle, "CreateApp");
    if (symbol == nullptr) {
        error = path + " is not an application: it exports no CreateApp";
        return boost::shared_ptr<CAppInterface>();
    }
    auto const createApp = reinterpret_cast<tCreateAppFunction>(symbol);
    try {
        // Exceptions not derived from std::exception pass through, and the library still closes as
        // the stack unwinds.
        library->m_pApp = createApp(pParam);
    } catch (std::exception const& failure) {
        error = "CreateApp of " + path + " failed: " + failure.what();
        return boost::shared_ptr<CAppInterface>();
    }
    if (!library->m_pApp) {
        error = "CreateApp of " + path + " returned no application";
        return boost::shared_ptr<CAppInterface>();
    }
    CAppInterface* const app = library->m_pApp.get();
    // The returned pointer stores the raw application, but its deleter ignores that pointer and
    // drops the library share instead. Releasing the last copy resets m_pApp and then closes the
    // library.
    return boost::shared_ptr<CAppInterface>(app, ReleaseLibrary{library});
}

}  // namespace host
