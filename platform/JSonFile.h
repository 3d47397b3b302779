// A JSON document as the platform hands one between applications (the widget
// parameter object travels as a boost::shared_ptr to one).
#pragma once

namespace RAZ {

class CJSonFile {
public:
    CJSonFile();
    ~CJSonFile();
};

}  // namespace RAZ
