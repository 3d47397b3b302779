// Names shared by the sprite models.
#pragma once

// A model is drawn mirrored exactly when its direction differs from the
// direction its sprite was authored in.
enum eDirection {
    eDirection_None = 0,
    eDirection_Up = 1,
    eDirection_Down = 2,
    eDirection_Left = 3,
    eDirection_Right = 4,
};

// The four box slots of a key; slot 0 is the collision box.
enum eKeyFrameBoxIndex {
    eKeyFrameBox_Collision = 0,
    eKeyFrameBox_1 = 1,
    eKeyFrameBox_2 = 2,
    eKeyFrameBox_3 = 3,
};
