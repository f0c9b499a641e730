// The container's column store: the column chain, the visible-column chain and the split and
// emphasis columns. Platform-free.
#pragma once

struct ColumnStore {};
