#pragma once
// The two real-result popups of "Main", on a canvas over the screens and
// under the status overlay and the general popup, hidden until a started
// event's card opens one.
//
// Nodes, for scripts and tests ("Score" or "Winner" for X):
//   "ReportCanvas/XResultPopup"                      the popup (its group)
//   ".../Panel/Instruction", ".../Panel/Send", ".../Panel/Close"
//   ".../Panel/Left/Name", ".../Panel/Right/Name"    the two sides
//   "ReportCanvas/ScoreResultPopup/Panel/Left/Score" the score pickers (".../Right/Score")
//   "ReportCanvas/WinnerResultPopup/Panel/Buttons/Left/Choice", ".../Right/Choice",
//   ".../Buttons/Draw"                               the winner buttons
//   "ReportCanvas/WinnerResultPopup/Panel/Options/LeftOption/Picker" (".../RightOption/...")
#include "engine/Scene.h"

namespace Vornak::Scenes {

void AddResultReportPopups(engine::Scene& scene);

}  // namespace Vornak::Scenes
