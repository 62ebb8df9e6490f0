#pragma once

#include "state/saved_keys.h"
