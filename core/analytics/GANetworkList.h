#pragma once

// Whether this machine could reach the internet, the test a hit makes before it is sent. There is no
// network-list service to ask on this system, so the answer is whether some network interface other
// than loopback is up, running and has an address that is not link-local. It is cheap and safe on any
// thread, which matters because it runs on every hit's own thread.
bool IsConnectedToInternet();
