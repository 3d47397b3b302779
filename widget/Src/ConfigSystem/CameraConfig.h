// The widget's configuration tree, loaded from "res/CamCfg.xml" at start.
#pragma once

#include "widget/Src/ConfigSystem/ConfigFile.h"

class CameraConfig : public ConfigFile {
public:
    CameraConfig();
    ~CameraConfig() override;

    bool LoadConfig();
    void ReleaseConfig();
};
