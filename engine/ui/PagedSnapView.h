#pragma once
// A scroll view whose content's active children are pages: let go, it settles
// on one page (the nearest, or the next one along when the swipe was long or
// fast enough), and GoToPage moves there animated or at once; a tap on a page
// moves there too. onPageChanged is raised once the view has settled on a page
// other than the last one it reported, whether a drag, a tap or GoToPage moved
// it. The starting page is taken silently, and moving the content by other
// means (an animation of its rect) raises nothing. Pages are laid out along
// the scrolling axis (horizontal unless `vertical`).
#include "engine/ui/ScrollView.h"

namespace engine::ui {

class PagedSnapView : public ScrollView, public PointerClickHandler {
public:
    PagedSnapView();

    int startingPage = 0;
    float snapTime = 0.1f;        // spring time of the settling move
    float swipeDistance = 0.15f;  // of a page's size, to go to the next page
    float swipeVelocity = 1000;   // canvas units per second, likewise
    TieredEvent<int> onPageChanged;

    int PageCount() const;
    // The page it is on or settling towards.
    int CurrentPage() const { return target_ >= 0 ? target_ : NearestPage(); }
    // A page out of range is refused (false, logged).
    bool GoToPage(int page, bool animated = true);
    void NextPage() { GoToPage(CurrentPage() + 1); }
    void PreviousPage() { GoToPage(CurrentPage() - 1); }
    bool Settled() const { return target_ < 0; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnStarted() override;
    void OnLateFrame() override;
    bool Glides() const override { return false; }

private:
    int Axis() const { return vertical ? 1 : 0; }
    std::vector<Rect*> Pages() const;
    // The content position along the axis that centres the page in the view.
    float PagePosition(int page) const;
    int NearestPage() const;
    void Settle(int page);

    int target_ = -1;
    int dragStartPage_ = 0;
    int reported_ = -1;
    bool placeAtOnce_ = false;
    float snapVelocity_ = 0;
    Vec2 pressPoint_;
};

}  // namespace engine::ui
