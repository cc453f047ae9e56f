#pragma once

#include "ui/PanelUI.h"

namespace ww {

class ScrollView;
class Node;

// A screen whose entries scroll in one list that opens at its top: the content under
// `parantTransform` (also `contentsRect`, the node that moves), its scroll view `sr`, and the
// top it opens at.
class ScrollListPanelUI : public PanelUI {
  public:
    Node* parantTransform = nullptr;
    Node* contentsRect = nullptr;
    ScrollView* sr = nullptr;
    float topY = 0.0f;
    // Space kept below the last entry, so the list ends where its entries end.
    float contentBottomPadding = 40.0f;

    void Wake() override;

    // Back to the top at once: the list stops and coasts no further for a moment.
    void ResetScroll();

  private:
    void EndResetScroll();
};

}  // namespace ww
