// A library that is not an application: it exports something, but no CreateApp.
extern "C" __attribute__((visibility("default"))) int NotAnApplication()
{
    return 1;
}
