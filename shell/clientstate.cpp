/*
 * Defines the two shared values, which start at zero and false.
 */
#include "shell/clientstate.h"

namespace lorvane {

int ChannelId = 0;
bool FirstNavigation = false;

}
