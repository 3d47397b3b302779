// Marks that the GL context exists: the screen manager creates the one
// instance after making the context and destroys it with itself. It holds
// nothing and does nothing else.
#pragma once

namespace ka {

class OpenGLWrapper {
public:
    // Makes the instance unless one exists.
    static void Create();
    // Deletes the instance, if any; the pointer is null afterwards.
    static void Destroy();
    static OpenGLWrapper* GetPtr() { return sm_pInstance; }

    OpenGLWrapper(OpenGLWrapper const&) = delete;
    OpenGLWrapper& operator=(OpenGLWrapper const&) = delete;

private:
    OpenGLWrapper() = default;
    ~OpenGLWrapper() = default;

    static OpenGLWrapper* sm_pInstance;
};

}  // namespace ka
