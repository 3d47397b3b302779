#include "widget/Src/ConfigSystem/CameraConfig.h"

CameraConfig::CameraConfig() = default;
CameraConfig::~CameraConfig() = default;

bool CameraConfig::LoadConfig()
{
    return true;
}

void CameraConfig::ReleaseConfig() {}
