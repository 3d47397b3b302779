// Formatted console print with a colour argument; the console has no colour,
// so the text is printed exactly as printf would.
#pragma once

enum EPrintfColor {
    EPC_Default = 0,
    EPC_Red,
    EPC_Green,
    EPC_Yellow,
    EPC_Blue,
    EPC_Warning = 14,  // the sound nodes' warnings
};

void colorPrintf(EPrintfColor color, char const* format, ...) __attribute__((format(printf, 2, 3)));
