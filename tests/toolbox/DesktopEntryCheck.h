// Test helpers for desktop entries: the freedesktop validator and a real launch.
#pragma once

#include <QString>
#include <QStringList>

// Output of desktop-file-validate for `path`; empty when the entry is valid.
// Sets `ran` to false when the validator could not be run.
QString DesktopEntryProblems(const QString& path, bool* ran);

// Writes an executable script `folder`/pivella that records its working folder and then
// each argument, one per line, into `record`.
bool WriteRecordingProgram(const QString& folder, const QString& record);

// Launches the entry with GLib's launcher ("gio launch") and returns what the recording
// program wrote: the working folder, then the arguments. Empty when it never ran.
// Sets `ran` to false when the launcher is not installed.
QStringList LaunchAndRecord(const QString& entryPath, const QString& record, bool* ran);

// Value of `key` in the [Desktop Entry] group, raw (escapes left as written).
QString DesktopEntryValue(const QString& path, const QString& key);
