#include "widget/Src/Logging/QM/KvLogging.h"

KvLogging::KvLogging() = default;
KvLogging::~KvLogging() = default;
