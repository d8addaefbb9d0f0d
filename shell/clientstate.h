#pragma once

// Values shared by the two windows, on the GUI thread only.
namespace lorvane {

// The distribution channel the client is made for; set by the launcher's constructor.
extern int ChannelId;
// True until the launcher's first blank page has completed.
extern bool FirstNavigation;

}
