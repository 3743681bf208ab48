// The application-wide hint switch: while hints are off no control of any window shows its
// tool tip. It is an event filter on the application that drops tool-tip events, and while
// hints are on shows them in the program's hint look (ui/HintLook.h).
#pragma once

void SetHintsShown(bool shown);
bool HintsShown();
