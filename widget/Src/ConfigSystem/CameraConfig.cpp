/*
 * Loads and frees the widget's configuration tree through ConfigFile's XML path.
 */
#include "widget/Src/ConfigSystem/CameraConfig.h"

CameraConfig::CameraConfig() = default;
CameraConfig::~CameraConfig() = default;

bool CameraConfig::LoadConfig()
{
    return load("res/CamCfg.xml");
}

void CameraConfig::ReleaseConfig()
{
    release();
}
