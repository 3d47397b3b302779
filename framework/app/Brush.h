// A painting tool that walks a stroke segment by segment, pixel by pixel, and
// stamps itself along the way (DrawBrush, per kind). At each stamp it
// evaluates five parameters (scale, alpha, rotation, frame and colour), each
// constant, random, tapered over the stroke's ends, looping, advanced per
// interval along the stroke or, for rotation, turned along it.
//
// The owner configures the brush (setters, depth, measure, taper lengths),
// calls BeginBrushing, then UpdateBrushOnStroke once a frame until IsDone;
// after each call GetDirtyRect holds what the segment's stamps touched. The
// brush draws with OpenGL ES into whatever is bound.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "framework/app/BrushParameter.h"
#include "framework/app/Stroke.h"

#include <cstdint>

namespace kafw {

class Brush {
public:
    enum Measure {
        kMeasureTime = 0,      // tapers, intervals and the hold rule measure seconds
        kMeasureDistance = 1,  // ... pixels, and a segment within one pixel makes no stamp
    };

    Brush();
    virtual ~Brush();
    Brush(Brush const&) = delete;
    Brush& operator=(Brush const&) = delete;

    // Every parameter off; measure, taper lengths and exit-rectangle mode 0.
    void Init();
    // Init, then the kind's own reset.
    void Reset();

    void SetScale(ka::Fixed scale);
    void SetAlpha(ka::Fixed alpha);
    void SetRotation(ka::Fixed degrees);
    void SetFrame(std::uint16_t frame);
    void SetColor(ka::Vector3 const& rgb);
    // A count below 2 gives the minimum at every stamp.
    void SetRandomScale(ka::Fixed minimum, ka::Fixed maximum, std::uint16_t count);
    void SetRandomRotation(ka::Fixed minimum, ka::Fixed maximum, std::uint16_t count);
    void SetRandomFrame(std::uint16_t minimum, std::uint16_t maximum, std::uint16_t count);
    void SetRandomColor(ka::Vector3 const& minimum, ka::Vector3 const& maximum, std::uint16_t count);
    void SetRandomHue(ka::Vector3 const& hsv, ka::Fixed minHue, ka::Fixed maxHue, std::uint16_t count);
    void SetTaperedScale(ka::Fixed start, ka::Fixed full, ka::Fixed end);
    void SetTaperedAlpha(ka::Fixed start, ka::Fixed full, ka::Fixed end);
    void SetLoopingFrames(std::uint16_t first, std::uint16_t last, std::uint16_t step);
    void SetLoopingRainbow(ka::Vector3 const& hsv, ka::Fixed step);
    void SetSigmaFrames(ka::Fixed interval, std::uint16_t first, std::uint16_t last, std::uint16_t step);
    void SetSigmaRainbow(ka::Vector3 const& hsv, ka::Fixed interval, ka::Fixed startHue, ka::Fixed endHue,
                         ka::Fixed step);
    void SetStrokeDirectionRotation(ka::Fixed interval);
    // When set, a stamp is drawn only at a pixel outside the exit rectangle.
    void SetDrawOnExitRectMode(bool on);

    void SetDepth(ka::Fixed depth) { m_Depth = depth; }
    ka::Fixed GetDepth() const { return m_Depth; }
    void SetMeasure(std::uint32_t measure) { m_uMeasure = measure; }
    // Taper lengths in the measure's unit; 0 means no taper at that end.
    void SetTaperInLength(ka::Fixed length) { m_TaperIn = length; }
    void SetTaperOutLength(ka::Fixed length) { m_TaperOut = length; }

    // Evaluate a parameter at the stamp being drawn; the generated modes
    // advance their state at every call.
    ka::Fixed GetScale();
    ka::Fixed GetAlpha();
    ka::Fixed GetRotation();
    std::uint16_t GetFrame();
    ka::Vector3& GetColor();

    // Grows the dirty rectangle to cover rect (takes rect while it is empty).
    void Invalidate(ka::Rectangle const& rect);
    ka::Rectangle const& GetDirtyRect() const { return m_DirtyRect; }
    ka::Rectangle const& GetExitRect() const { return m_ExitRect; }

    void BeginBrushing();
    // Draws at most one further segment of the stroke.
    void UpdateBrushOnStroke(Stroke* stroke);
    void EndBrushing();
    bool IsDone() const { return m_bDone; }

protected:
    enum Parameter { kScale, kAlpha, kRotation, kFrame, kColour, kParameterCount };

    virtual void ResetImpl() {}
    virtual void BeginBrushingImpl() {}
    virtual void EndBrushingImpl() {}
    virtual void PushBrushContext() {}
    virtual void PopBrushContext() {}
    // One stamp at the pixel (whole 16.16 numbers).
    virtual void DrawBrush(ka::Fixed x, ka::Fixed y) = 0;

    bool IsOn(Parameter parameter) const { return m_Parameters[parameter].mode != BrushParameter::kOff; }
    BrushParameter const& GetParameter(Parameter parameter) const { return m_Parameters[parameter]; }

    ka::Rectangle m_ExitRect;  // set by each stamp, per kind

private:
    // The measure at the stamp being drawn: seconds or pixels along the stroke.
    ka::Fixed Position() const;
    ka::Fixed Evaluate(BrushParameter& block);
    ka::Fixed EvaluateRandom(BrushParameter const& block, ka::Fixed minimum, ka::Fixed maximum) const;
    ka::Fixed EvaluateTapered(BrushParameter const& block) const;
    // Advances a looping value by its step, wrapping between first and last.
    static void Advance(BrushParameter& block, ka::Fixed& value);
    // True when an interval has passed at this stamp.
    bool IntervalPassed(BrushParameter& block) const;
    ka::Vector3& RainbowColour(BrushParameter& block);
    void DrawSegment();

    ka::Fixed m_Depth;
    ka::Rectangle m_DirtyRect;
    std::uint32_t m_uMeasure;
    ka::Fixed m_TaperIn;
    ka::Fixed m_TaperInReciprocal;
    ka::Fixed m_TaperOut;
    ka::Fixed m_TaperOutReciprocal;
    bool m_bDrawOnExitRect;
    BrushParameter m_Parameters[kParameterCount];
    ka::Vector3 m_Colour;  // result of the generated colour modes
    bool m_bDone;
    std::uint16_t m_uSegmentIndex;
    bool m_bStrokeEndSeen;
    Stroke::Point m_CurrentPoint;
    Stroke::Point m_NextPoint;
    ka::Fixed m_DistancePosition;
    ka::Fixed m_TimePosition;
    Stroke::Accumulation m_StrokeTotals;
};

}  // namespace kafw
