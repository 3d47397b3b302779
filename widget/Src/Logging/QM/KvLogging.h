// The learning log on the platform's log files.
#pragma once

#include "widget/Src/Logging/Logging.h"

class KvLogging : public Logging {
public:
    KvLogging();
    ~KvLogging() override;
};
