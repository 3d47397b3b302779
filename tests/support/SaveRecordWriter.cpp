/*
 * Serialises SaveRecordFields into the game's save-record bytes in a fixed order, filling every
 * field the struct does not hold with zeros or fixed constants. Counting the writes gives 1768
 * bytes.
 */
#include "tests/support/SaveRecordWriter.h"

#include "tests/support/BinaryWriter.h"

namespace testsupport {

SaveRecordFields::SaveRecordFields()
{
    // The defaults a fresh record holds: every activity at level and sublevel 1, only the first
    // level unlocked, no best time set.
    activityLevel.fill(1);
    activitySublevel.fill(1);
    levelUnlocked[0] = 1;
    bestTime.fill(99999999);
}

std::vector<std::uint8_t> WriteSaveRecord(SaveRecordFields const& f)
{
    BinaryWriter w;
    w.U32(f.ident).U8(f.grade);
    // With ident and grade taking 5 bytes, the two 70-byte tables end at 145, and one pad byte
    // brings the round table to 146.
    w.Bytes(f.activityLevel.data(), 70).Bytes(f.activitySublevel.data(), 70).U8(0);
    for (std::uint16_t round : f.activityRound) {
        w.U16(round);
    }
    w.Zeros(2 * 70 * 2);  // correct and wrong answers
    w.Zeros(70);          // tutorial played
    for (std::uint16_t count : f.sceneCount) {
        w.U16(count);
    }
    w.Zeros(70 + 70);  // scene unlocked, completed
    w.Bytes(f.badge.data(), 20);
    w.U32(f.shuffleSeed).U32(0);
    w.U8(f.unlockedCount).U8(0).U8(f.firstActivation).U8(0);
    w.U32(f.playTime).U32(f.modCount);
    // Game part.
    w.Zeros(16);
    w.U8(f.introSkipped).U8(0).U8(0).U8(0).U8(0).U8(1);  // 972 .. 977
    w.Bytes(f.levelUnlocked.data(), 24).Zeros(24 * 3);
    w.Bytes(f.scareCardFound.data(), 12).U8(0).Bytes(f.souvenirFound.data(), 12).Zeros(12);
    for (int i = 0; i < 12; ++i) {
        w.U8(1);
    }
    w.U8(0);
    for (int i = 0; i < 12; ++i) {
        w.U32(0xFFFFFFFFu);
    }
    w.U32(0).Zeros(20).Zeros(8);
    w.U32(f.spitballHits).U32(0).U32(0).U32(0);
    w.U8(0).U8(f.voicePath.empty() ? 0 : 1);
    // photoPath starts at byte 1222 and voicePath at 1350.
    w.FixedText(f.photoPath, 128).FixedText(f.voicePath, 128);
    w.U8(1).U8(0);  // badge menu introduction, pad
    w.U32(0).U32(0).U32(0).Zeros(12).Zeros(6).Zeros(2);
    // The best times start at byte 1512; the 28 fixed entries of 99999 follow at 1624.
    for (std::uint32_t time : f.bestTime) {
        w.U32(time);
    }
    for (int j = 0; j < 28; ++j) {
        w.U32(99999);
    }
    w.U32(0);
    for (std::uint32_t parts : f.partsOffered) {
        w.U32(parts);
    }
    // The parts table ends at 1756, so these 12 bytes end the record at 1768.
    w.Zeros(4).Zeros(4).U32(0);
    return w.Data();
}

}  // namespace testsupport
