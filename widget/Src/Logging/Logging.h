// The widget library's interface to the platform's learning log.
#pragma once

class Logging {
public:
    virtual ~Logging() {}
};
