#pragma once

#include <zevororeza/core/handle.h>
