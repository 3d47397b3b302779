// libPavlet.so: the recorder's CreateApp comes in whole from widget/src; this
// file only gives the shared library a source of its own.
