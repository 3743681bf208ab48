// What screen readers are told of a keypad button: a push button with its name, its hint as
// description, the press action, and the keyboard keys that press it (the key binding of its
// action and its accelerator text). The keys are only reported: the button gets no shortcut
// of its own, which would press it a second time beside the window's keyboard.
#pragma once

// Makes every FlatButton's accessible object report its keys (FlatButton::Keys). Once per
// program; further calls do nothing.
void InstallKeypadButtonAccessibility();
