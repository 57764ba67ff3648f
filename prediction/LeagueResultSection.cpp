/*
 * Fills a strip with one league's participants and animates it between a closed and an open size.
 * Setup has to come before the first opening, because it works out the height and name width that
 * the opening tweens aim for. A tap toggles the section and tells the card through the two
 * callbacks, while CloseEntry forces it shut.
 */
#include "prediction/LeagueResultSection.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/ui/Tweens.h"
#include "prediction/CardHeights.h"
#include "prediction/LeagueRows.h"
#include "prediction/ParticipantEntry.h"
#include "shell/services/AudioSingleton.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

constexpr float kBaseHeight = 90;
// Only this many rows count towards the open height.
constexpr std::size_t kCountedRows = 4;
constexpr double kListFadeSeconds = 0.5, kTapTextFadeSeconds = 0.3;
constexpr float kTapTextClosedAlpha = 0.5f;

// Moves the parts towards one state without reading or changing isOpen, which is left to the
// callers. Only the y of the entry size is used, and unset parts are skipped. The tap hint fades
// opposite to the list, returning to half alpha when closed.
void TweenSection(LeagueResultSection& section, bool open) {
    const double t = section.tweenTime;
    const ui::Vec2 size = open ? section.finalEntrySize : section.initialEntrySize;
    if (ui::Rect* rect = section.thisEntryTransform.Get())
        CardHeights::TweenHeight(*rect, size.y, t);
    if (ui::Rect* back = section.leagueNameBackgroundTransform.Get())
        ui::Tweens::SizeX(
            *back,
            open ? section.finalLeagueNameBackgroundSizeX : section.iniLeagueNameBackgroundSizeX, t)
            .Replacing();
    if (ui::Group* list = section.participantsListGroup.Get())
        ui::Tweens::Fade(*list, open ? 1.f : 0.f, kListFadeSeconds).Replacing();
    if (ui::Text* tap = section.tapToOpenText.Get())
        ui::Tweens::Fade(*tap, open ? 0.f : kTapTextClosedAlpha, kTapTextFadeSeconds).Replacing();
}

}  // namespace

// Listed widths match exactly; any other gets half the screen less 30, in whole pixels. For
// example, 1080 gives 510, and so does 1081.
float LeagueResultSection::NameBackgroundWidth(int screenWidth) {
    switch (screenWidth) {
        case 1125:
        case 1440:
            return 400;
        case 540:
        case 640:
        case 750:
        case 810:
            return 540;
        case 2048:
        case 1536:
            return 900;
        case 480:
            return 590;
        case 720:
            return 530;
        default:
            return static_cast<float>(screenWidth / 2 - 30);
    }
}

void LeagueResultSection::SetupLeagueResults(
    const std::shared_ptr<Entities::ParticipantsLeagueResult>& result, const EventPtr& eve) {
    if (!result) engine::Log::Warning("LeagueResultSection: no league result; the list is empty.");
    if (ui::Text* name = leagueNameText.Get())
        name->SetText(result ? result->Name.value_or("") : "");
    finalLeagueNameBackgroundSizeX = NameBackgroundWidth(engine::Screen::Width());
    // Starting from the base height on each setup keeps an earlier result's rows from adding to
    // this one. A null result or one without participants leaves the open height at 90.
    finalEntryHeight = kBaseHeight;
    if (result && result->ParticipantsAnswers) {
        const auto& participants = *result->ParticipantsAnswers;
        // Every participant gets a row, but with six of them only rows 0 to 3 add to the open
        // height; the last two add nothing.
        for (std::size_t i = 0; i < participants.size(); ++i) {
            // Neither the list nor the template changes inside the loop, so the first miss ends it
            // with a single warning.
            if (!participantsListContent || !participantEntryPrefab) {
                engine::Log::Warning("LeagueResultSection: no list or row template.");
                break;
            }
            engine::Node& row =
                engine::Instantiate(participantEntryPrefab, *participantsListContent);
            // Odd indexes pass true, so neighbouring rows get alternating flags. A row without a
            // ParticipantEntry stays unfilled but still counts towards the height.
            if (auto* entry = row.FindInSubtree<ParticipantEntry>(true))
                entry->SetupParticipant(participants[i], eve, i % 2 == 1);
            // Each row counts by its own answers.
            if (i < kCountedRows)
                finalEntryHeight += LeagueRows::ResultRowHeight(participants[i].get());
        }
    }
    // The width set in the template is kept; only the height depends on the result.
    finalEntrySize = {finalEntrySize.x, finalEntryHeight};
}

void LeagueResultSection::ResizeEntry() {
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
    DoEntryTweens();
}

void LeagueResultSection::DoEntryTweens() {
    const bool opening = !isOpen;
    TweenSection(*this, opening);
    if (opening) {
        if (EnlargeResultEntry) EnlargeResultEntry(finalEntrySize.y);
    } else if (ShrinkResultEntry) {
        ShrinkResultEntry();
    }
    // The flip comes after the callbacks, so they still see the old state. A callback must not
    // call CloseEntry on this same section: that clears isOpen, and the flip would then mark it
    // open.
    isOpen = !isOpen;
}

void LeagueResultSection::CloseEntry() {
    TweenSection(*this, false);
    // Assigned rather than toggled, so closing a section that is already closed leaves it closed.
    isOpen = false;
}

}  // namespace Vornak
