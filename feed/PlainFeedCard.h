#pragma once
// The card of a kind whose own card is not in the app yet: it shows the
// entry's kind, title and dates and takes the base's gates on a tap.
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"

namespace Vornak {

class PlainFeedCard : public FeedEntry {
public:
    // Set in the template.
    engine::Ref<engine::ui::Text> kindText, titleText, datesText;

    void OnInit(EntryPtr entry) override;
    // Shows the newer copy; LocalEntry stays the one it was made with.
    void OnUpdate(EntryPtr entry) override;
    // It never opens: its lower edge is where it is now.
    float GetBottomPosition(bool isEnlargeFromShrink) override;

    // The upper-case kind ("EVENT").
    static std::string KindText(const Entities::Abstraction::Entry& entry);
    // The translated name, else the raw name or key, else the _id.
    static std::string TitleText(const Entities::Abstraction::Entry& entry);
    // "<date> <time>", and " - <date> <time>" of the end when the kind has one.
    static std::string DatesText(const Entities::Abstraction::Entry& entry);

    const EntryPtr& ShownEntry() const { return shown_; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void Show(const EntryPtr& entry);
    EntryPtr shown_;
};

}  // namespace Vornak
