// Records of a team's files for tests to write.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "database/roster.h"

// A roster entry: number id, name, active or not; every other byte zero.
inline RosterEntry Entry(const std::string& id, const std::string& name, uint8_t active = 1) {
    RosterEntry e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.IdNumber.Set(id);
    e.Name.Set(name);
    e.Active = active;
    return e;
}
