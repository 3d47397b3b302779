// Where the GUI's layout files and pictures live.
#pragma once

constexpr char const* kYGUIPageFolder = "res/UI/Page/";
constexpr char const* kYGUITextureFolder = "res/UI/UITexture/";
