// The container's record store: record nodes, the display-order and z-order lists, the tree and
// the traversal helpers. Platform-free.
#pragma once

struct RecordStore {};
