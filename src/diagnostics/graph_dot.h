// The graph of live objects written in Graphviz's dot format (graph_dot.cpp).
#pragma once

#include <cstddef>
#include <mutex>

#include "graph_model.h"

namespace zevororeza::diagnostics::internal {

// Held by every walk of the graph: one at a time.
extern std::mutex g_graphMutex;

// Builds the graph and writes it to path, with g_graphMutex held; the
// number of nodes in *nodes. False, with the reason, when it cannot.
bool writeGraphLocked(const char* path, std::size_t* nodes, char* reason, std::size_t size);

}  // namespace zevororeza::diagnostics::internal
