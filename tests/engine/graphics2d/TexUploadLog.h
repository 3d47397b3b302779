// Counts texture sub-image uploads: the test executable defines
// glTexSubImage2D itself, records each call and forwards it to the GL
// library. Background tests read from it which tiles were unpacked.
#pragma once

#include <vector>

namespace gltest {

struct SubImageUpload {
    int x;
    int y;
    int width;
    int height;
};

// Uploads since the last ResetUploads, oldest first.
std::vector<SubImageUpload>& Uploads();
void ResetUploads();

}  // namespace gltest
