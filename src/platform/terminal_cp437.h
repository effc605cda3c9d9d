// Code page 437 and UTF-8 live in platform/cp437_text.h.
#pragma once
#include "platform/cp437_text.h"
