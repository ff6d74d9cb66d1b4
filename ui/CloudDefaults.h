#pragma once
#include <optional>

#include "ProjectFile.h"

// The cloud texts a project started with the program takes, from the user's
// settings file ~/.config/dtuconfig/dtuconfig.ini, group [cloud], keys address,
// port, device_id, device_key (a key it lacks gives an empty text). None when the
// file does not exist. The program only reads it; no credentials are built in.
std::optional<CloudTexts> LoadCloudDefaults();
