/*
 * Fills special-object type slots from the rows of the layout table. For each row, the image set
 * it names in kSonderObjSets is loaded into the row's slot through LoadSonderObjTypFrames, the
 * frames' offsets may be shifted, a hit box is derived by the set's rule, and the row's fire
 * behaviour and links are copied. LoadRows walks the table in order for one mission number (0 for
 * the common types) and stops at the first row that fails.
 */
#include "world/sonder_obj_sets.h"

#include <algorithm>

#include "core/fatal_error.h"
#include "core/mission_state.h"
#include "gfx/image_files.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

// A link of kSelf resolves to the row's own slot, so slot 20 with burntTyp kSelf gets 20 and
// following that link leaves the type unchanged.
std::uint16_t LinkOrSelf(std::int16_t link, std::uint8_t slot) {
    return static_cast<std::uint16_t>(link == kSelf ? slot : link);
}

bool LoadRows(int mission) {
    for (const SonderObjLayoutRow& row : kSonderObjLayouts)
        if (row.mission == mission && !LoadSobj(row)) return false;
    return true;
}

}  // namespace

void ClearSonderObjTyp(SonderObjTyp& t, std::uint16_t self) {
    // The defaulted record has links of 0, which would turn an object into type 0, so each link is
    // reset to the slot itself.
    t = SonderObjTyp{};
    t.burningTyp = self;
    t.burntTyp = self;
    t.extinguishedTyp = self;
}

FrameSet* LoadFramesOrFail(std::string_view path, std::string_view message) {
    FrameSet* frames = LoadFrameSet(path);
    if (FrameCount(frames) != 0) return frames;
    // The empty set is freed before the fatal error, and since the code goes on after FatalError,
    // the caller receives null.
    FreeFrameSet(frames);
    FatalError(message);
    return nullptr;
}

std::size_t LoadSonderObjTypFrames(std::int16_t slot, std::string_view path,
                                   std::string_view message, std::size_t wanted, std::int16_t ticks,
                                   bool fresh) {
    SonderObjTyp* t = SonderObjTypAt(slot);
    if (t == nullptr) return 0;
    // The old frames go first, so a failed load leaves the slot without frames.
    FreeSonderObjTypFrames(slot);
    FrameSet* frames = LoadFramesOrFail(path, message);
    if (frames == nullptr) return 0;
    const std::size_t count = FrameCount(frames);
    if (fresh) ClearSonderObjTyp(*t, static_cast<std::uint16_t>(slot));
    t->frames = frames;
    // For example, wanting 8 frames from a 5-frame file gives frameCount 5, while the return value
    // is the file's full count.
    t->frameCount = static_cast<std::int16_t>(std::min(wanted, count));
    t->ticksPerFrame = ticks;
    return count;
}

bool LoadSobj(const SonderObjLayoutRow& row) {
    SonderObjTyp* t = SonderObjTypAt(row.slot);
    if (t == nullptr || row.set >= kSonderObjSets.size()) return false;
    const SonderObjSet& set = kSonderObjSets[row.set];
    const std::size_t count = LoadSonderObjTypFrames(
        row.slot, set.path, set.message, static_cast<std::size_t>(set.frames), set.ticks, false);
    if (count == 0) return false;
    FrameSet* frames = t->frames;
    // The offset is applied to every frame in the file, including any beyond frameCount.
    if (set.moved)
        for (std::size_t i = 0; i < count; ++i) {
            frames[i].dx = set.dx;
            frames[i].dy = set.dy;
        }
    const FrameSet& first = frames[0];
    const FrameSet& last = frames[count - 1];
    std::array<int, 4> box{};
    // Box corners are inclusive: a 32x24 first frame gives 0,0 to 31,23 for kWholeFirstFrame, and
    // the single row y=23 for kBottomLine.
    switch (set.boxRule) {
        case SobjBox::kFixed:
            box = {set.box[0], set.box[1], set.box[2], set.box[3]};
            break;
        case SobjBox::kWholeFirstFrame:
            box = {0, 0, first.width - 1, first.height - 1};
            break;
        case SobjBox::kBottomLine:
            box = {0, first.height - 1, first.width - 1, first.height - 1};
            break;
        case SobjBox::kWholeLastFrame:
            box = {0, 0, last.width - 1, last.height - 1};
            break;
    }
    t->boxX0 = static_cast<std::int16_t>(box[0]);
    t->boxY0 = static_cast<std::int16_t>(box[1]);
    t->boxX1 = static_cast<std::int16_t>(box[2]);
    t->boxY1 = static_cast<std::int16_t>(box[3]);
    t->explosionKind = row.fire.explosionKind;
    t->material = row.fire.material;
    t->vanishes = row.fire.vanishes;
    t->burningTyp = LinkOrSelf(row.burningTyp, row.slot);
    t->burntTyp = LinkOrSelf(row.burntTyp, row.slot);
    t->extinguishedTyp = LinkOrSelf(row.extinguishedTyp, row.slot);
    // This flag makes the slot a valid target for other types' links.
    t->objectSet = 1;
    return true;
}

bool LoadCommonSonderObjTypen() {
    return LoadRows(0);
}

bool LoadMissionSonderObjTypen(int mission) {
    if (mission < 1 || mission > kMissionCount) return true;
    return LoadRows(mission);
}

std::int16_t MissionSonderObjTypCount(int mission) {
    if (mission < 1 || mission > kMissionCount) return kCommonSonderObjTypen;
    // The count table starts at mission 1, so mission 1 reads entry 0.
    return kMissionSonderObjTypCounts[static_cast<std::size_t>(mission - 1)];
}

}  // namespace kv
