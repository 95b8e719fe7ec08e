// The player's settings file, "$XDG_CONFIG_HOME/duskrider/duskrider.conf" (without that
// variable "~/.config/duskrider/duskrider.conf"): "key = value" lines, "#" comment lines and
// blank lines. Its keys are the host options without "--" ("scale = 3", "fullscreen = yes")
// and "bind." with a control's name for the inputs bound to it ("bind.fire = mouse-left,
// pad-a"). Every key but "mount" is given at most once. The command line wins over it.
#pragma once
#include <string>
#include <string_view>

#include "host/host_options.h"

namespace host {

// Where the settings file is; empty when neither XDG_CONFIG_HOME nor HOME tells.
std::string SettingsFilePath();

struct Settings {
    HostOptions options;  // the defaults with the file's settings over them
    std::string error;    // "FILE:LINE: what is wrong", or why the file could not be read
};

// `fileName` names the text in messages.
Settings ParseSettings(std::string_view text, const std::string& fileName);
// A missing file gives the defaults; one that exists but cannot be read is an error.
Settings LoadSettings(const std::string& path);

// The settings in effect as a settings file, with a comment for each key; a setting that is
// not set is a commented-out line showing its form.
std::string FormatSettings(const HostOptions& options, const std::string& path);

}  // namespace host
