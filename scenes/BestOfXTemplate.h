#pragma once
// The series pick, in the app's look.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kSeriesModuleWidth = 996;
// The share of the module's width left of a card's tab, as the score module has it.
inline constexpr float kSeriesAreaShare = 716.f / kSeriesModuleWidth;
// The games' columns: their width and where the two rows of marks sit below
// the module's top edge (the left contender's row above the right's).
inline constexpr float kSeriesColumnWidth = 66, kSeriesColumnsTop = 120;
inline constexpr float kSeriesTopRowY = 230, kSeriesBottomRowY = 320, kSeriesMarkSize = 60;
inline constexpr float kSeriesSideX = 255;
inline constexpr const char* kSeriesInstructionKey = "(BestOfX)PickEachGame";

// A BestOfX on a 996-wide root anchored by its top edge (it grows downwards
// when it opens): the tournament tab and lines, both contenders' pictures
// with their shine, ribbons and captions, the "vs" section, the earlier
// guess's badge, five game columns with a mark for each side between the two
// rows' name bands, and the instruction tab.
engine::Template BestOfXModuleTemplate();

}  // namespace Vornak::Scenes
