#include "platform/thing.h"
#include "run/ring.h"
#include "flow/ui_wingle_controller.h"
