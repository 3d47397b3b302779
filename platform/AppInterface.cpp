#include "platform/AppInterface.h"

// Defined here so the class's type information lives in the platform library
// alone, shared by every deliverable loaded beside it.
CAppInterface::~CAppInterface() = default;
