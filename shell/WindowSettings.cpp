/*
 * Reads every window option from a settings file into one value, and writes each later change back
 * to that file at once. Read starts from a default-built value, keeps a copy of the file for the
 * setters, and fills each field from its own key. Each setter stores the new value in memory first
 * and then writes the same key, so the getters and the file agree after every call.
 */
#include "shell/WindowSettings.h"

WindowSettings WindowSettings::Read(const SettingsFile& file) {
    WindowSettings read;
    read.file_ = file;
    read.topMost_ = ReadSetting(file, Settings::TopMost);
    read.hintsShown_ = ReadSetting(file, Settings::ShowHint);
    read.fix_ = ReadSetting(file, Settings::Fix);
    // The mode is stored as a bool: true reads as Classic and false as Rpn, and SetMode writes
    // back the same mapping.
    read.mode_ = ReadSetting(file, Settings::Mode) ? pivella::Mode::Classic : pivella::Mode::Rpn;
    read.tapeOpen_ = ReadSetting(file, Settings::TapeOpen);
    read.tapeKept_ = ReadSetting(file, Settings::TapeKept);
    read.tapePosition_ = {ReadSetting(file, Settings::TapeLeft),
                          ReadSetting(file, Settings::TapeTop)};
    read.tapeSize_ = {ReadSetting(file, Settings::TapeWidth),
                      ReadSetting(file, Settings::TapeHeight)};
    return read;
}

void WindowSettings::SetTopMost(bool on) {
    topMost_ = on;
    WriteSetting(file_, Settings::TopMost, on);
}

void WindowSettings::SetHintsShown(bool shown) {
    hintsShown_ = shown;
    WriteSetting(file_, Settings::ShowHint, shown);
}

void WindowSettings::SetFix(int digits) {
    fix_ = digits;
    WriteSetting(file_, Settings::Fix, digits);
}

void WindowSettings::SetMode(pivella::Mode mode) {
    mode_ = mode;
    WriteSetting(file_, Settings::Mode, mode == pivella::Mode::Classic);
}

void WindowSettings::SetTapeOpen(bool open) {
    tapeOpen_ = open;
    WriteSetting(file_, Settings::TapeOpen, open);
}

void WindowSettings::SetTapeKept(bool kept) {
    tapeKept_ = kept;
    WriteSetting(file_, Settings::TapeKept, kept);
}

// Position and size are set together but stored as four separate keys (left, top, width, height),
// so one call records the tape window's whole place.
void WindowSettings::SetTapePlace(QPoint position, QSize size) {
    tapePosition_ = position;
    tapeSize_ = size;
    WriteSetting(file_, Settings::TapeLeft, position.x());
    WriteSetting(file_, Settings::TapeTop, position.y());
    WriteSetting(file_, Settings::TapeWidth, size.width());
    WriteSetting(file_, Settings::TapeHeight, size.height());
}
