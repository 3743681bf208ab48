#include "shell/WindowSettings.h"

WindowSettings WindowSettings::Read(const SettingsFile& file) {
    WindowSettings read;
    read.file_ = file;
    read.topMost_ = ReadSetting(file, Settings::TopMost);
    read.hintsShown_ = ReadSetting(file, Settings::ShowHint);
    read.fix_ = ReadSetting(file, Settings::Fix);
    read.mode_ = ReadSetting(file, Settings::Mode) ? pivella::Mode::Classic : pivella::Mode::Rpn;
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
