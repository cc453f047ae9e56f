#pragma once

// The reading direction and the language of a screen, put on its nodes in one pass: a right-to-
// left interface language mirrors the layout (places, alignments, the order of rows and grids)
// and the icons that point the way of reading (back, next); the pictures and what a
// KeepDirection marks stay as they are. Interface labels take the
// player's language; Korean words keep theirs.

#include "platform/Component.h"

namespace ww {

class Node;
struct Sprite;

// Marks a node whose subtree keeps its left-to-right layout in a right-to-left language: a
// Korean word spelled letter by letter, a figure's own stage.
class KeepDirection : public Component {};

// Whether the interface language reads right to left (Persian).
bool ReadsRightToLeft(int language);
// Whether the interface language writes its numbers in Persian digits (Persian).
bool WritesPersianDigits(int language);

// Mirrors the places of every node below `root` about its parent's middle and swaps left and
// right alignments. Applying it twice gives the layout back. Stops at nested screens (which
// mirror themselves) and at KeepDirection marks.
void MirrorLayout(Node& root);

// A picture made in two readings (Sprite::mirroredSource) turns to the other one; others stay.
void MirrorPicture(Sprite& sprite);

// Every interface label below `root` (all but Korean words) takes `language`; stops at nested
// screens.
void SpeakLanguage(Node& root, int language);

}  // namespace ww
