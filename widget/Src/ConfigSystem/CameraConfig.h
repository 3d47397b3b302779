// The widget's configuration, read from "res/CamCfg.xml" at start.
#pragma once

class CameraConfig {
public:
    CameraConfig();
    ~CameraConfig();

    bool LoadConfig();
    void ReleaseConfig();
};
