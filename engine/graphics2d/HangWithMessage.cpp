/*
 * Shows a formatted message full screen and blocks until the user dismisses it. HangWithMessage
 * formats the text, lays it out line by line on a TextSurface and loads a 320 x 240 y-down
 * projection. It then runs frames that update the game clock and input, clear the screen, paint a
 * black rectangle and draw the surface. It leaves the loop only once more than kMinimumMs
 * milliseconds have passed and controller 0 reports kButtonA triggered. It returns at once,
 * showing nothing, when the game host, input, players or screen manager are missing.
 */
#include "engine/graphics2d/HangWithMessage.h"

#include "engine/core/Controller.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics2d/Font.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TextProperties.h"
#include "engine/graphics2d/TextSurface.h"
#include "engine/graphics2d/WindowManager.h"

#include <GLES/gl.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ka {

namespace {

char const kFontName[] = "REVaviz";
const std::uint32_t kFontSize = 12;
const std::size_t kMessageSize = 255;  // terminator included
const std::int16_t kScreenWidth = 320;
const std::int16_t kScreenHeight = 240;
const std::uint32_t kSurfaceCapacity = 200;
const Fixed kLineWidth = Fixed(318);
const std::uint32_t kMinimumMs = 5000;
const std::uint32_t kButtonA = 0x10;

TextProperties MessageProperties()
{
    TextProperties properties;
    // Colour (0, 1, 0) is green, drawn at full alpha.
    properties.m_Color = Vector3(Fixed(), Fixed(1), Fixed());
    properties.m_Alpha = Fixed(1);
    properties.m_ShadowColor = Vector3(Fixed::FromRaw(0x8000), Fixed::FromRaw(0x8000), Fixed::FromRaw(0x8000));
    properties.m_ShadowAlpha = Fixed::FromRaw(0xC000);
    properties.m_iShadowOffsetX = 2;
    properties.m_iShadowOffsetY = 2;
    properties.m_bShadow = false;
    return properties;
}

// Adds the text to the surface one line at a time, breaking by characters as
// soon as a line is wider than 318 pixels (the character that made it so stays
// on that line).
void BreakIntoLines(std::string const& text, Font const& font, TextProperties const& properties,
                    TextSurface& surface)
{
    Fixed const lineHeight = Fixed(static_cast<std::int32_t>(font.GetHeight()));
    std::size_t start = 0;
    std::int32_t lineNumber = 0;
    while (start < text.size()) {
        // Each line starts at length 1, so even a character wider than 318 pixels makes a line of
        // its own and start always advances. The bound start + length < size gives the last line
        // all the remaining characters.
        std::size_t length = 1;
        while (start + length < text.size()
               && font.MeasureText(text.substr(start, length), nullptr).x <= kLineWidth) {
            ++length;
        }
        Fixed const y = Fixed(lineNumber) * lineHeight;
        surface.DrawText(text.substr(start, length), &font, Rectangle(Fixed(), y, Fixed(), Fixed()), properties);
        start += length;
        ++lineNumber;
    }
}

// One frame: the clock, the input, a black screen with the message, presented.
void RunFrame(TextSurface& surface)
{
    // Both are updated every frame so the clock advances and button triggers are fresh for the
    // loop's checks.
    GameHost::s_pGameHost->Update();
    Input::s_pInput->Update(0);
    if (WindowManager::Get() != nullptr) {
        WindowManager::Get()->Clear();
    }
    // With depth test and texturing off, the black quad covers everything whatever depth or
    // texture earlier drawing left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Two triangles covering 0..320 x 0..240 at z 0 in the projection HangWithMessage loads.
    GLshort const black[6][3] = {{0, 0, 0},             {kScreenWidth, 0, 0}, {0, kScreenHeight, 0},
                                 {0, kScreenHeight, 0}, {kScreenWidth, 0, 0}, {kScreenWidth, kScreenHeight, 0}};
    GLfixed const one = Fixed(1).GetRaw();
    glColor4x(0, 0, 0, one);
    glVertexPointer(3, GL_SHORT, 0, black);
    glDrawArrays(GL_TRIANGLES, 0, 6);

    glColor4x(one, one, one, one);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    surface.Draw();

    // HangWithMessage checks ScreenManager::Get() for null before any frame runs.
    ScreenManager::Get()->SwapBuffers(0);
}

}  // namespace

void HangWithMessage(char const* format, ...)
{
    GameHost* const clock = GameHost::s_pGameHost;
    if (clock == nullptr || Input::s_pInput == nullptr || Input::s_pInput->GetPlayerCount() == 0
        || ScreenManager::Get() == nullptr) {
        return;
    }
    FontManager* const fonts = FontManager::Get();
    Font* const font = fonts != nullptr ? fonts->GetFont(kFontName, kFontSize) : nullptr;
    TextProperties const properties = MessageProperties();

    // Zero-initialised so that a null format leaves an empty string; vsnprintf cuts longer output
    // to 254 characters.
    char message[kMessageSize] = {};
    va_list arguments;
    va_start(arguments, format);
    // A null format shows an empty message rather than crashing the formatter.
    if (format != nullptr) {
        std::vsnprintf(message, sizeof(message), format, arguments);
    }
    va_end(arguments);

    TextSurface surface;
    surface.Initialise(kScreenWidth, kScreenHeight, kSurfaceCapacity);
    // Without its font the screen stays black, but still waits for the user.
    if (font != nullptr) {
        BreakIntoLines(message, *font, properties, surface);
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel of the 320 x 240 screen, with y running down from 0 at the top.
    glOrthox(0, Fixed(kScreenWidth).GetRaw(), Fixed(kScreenHeight).GetRaw(), 0, 0, Fixed(-1000).GetRaw());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    std::uint32_t const start = clock->GetCurrentMilliseconds();
    for (;;) {
        RunFrame(surface);
        // Unsigned subtraction keeps the elapsed time right across a wrap of the millisecond
        // counter. Input is ignored for the first 5000 ms, so a press made as the message appears
        // does not dismiss it.
        if (clock->GetCurrentMilliseconds() - start <= kMinimumMs) {
            continue;
        }
        // A null controller keeps the loop running.
        Controller* const controller = Input::s_pInput->GetController(0);
        if (controller != nullptr && controller->GetTriggeredButtons(kButtonA) != 0u) {
            break;
        }
    }

    if (font != nullptr) {
        // fonts is non-null whenever font is, since font came from it.
        fonts->ReleaseFont(font);
    }
}

}  // namespace ka
