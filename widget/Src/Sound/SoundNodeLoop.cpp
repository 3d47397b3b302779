/*
 * Writes the loaded LoopCount into the shared params before its children parse, so every later
 * sound of the play inherits it.
 */
#include "widget/Src/Sound/SoundNodeLoop.h"

#include "widget/Src/YGUI/YGUIXmlValue.h"

void SoundNodeLoop::parse(SoundParams& params)
{
    params.mLoopCount = mLoopCount;
    SoundNodeBase::parse(params);
}

void SoundNodeLoop::doLoad(rapidxml::xml_node<char>* element)
{
    mLoopCount = xml_get_value<std::int32_t>(element, "LoopCount", 0, YGUIParseInt);
}
