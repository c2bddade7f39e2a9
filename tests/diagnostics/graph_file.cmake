# Checks the graph file that the diagnostics build wrote at exit for
# `graph_probe cycle`: the cycle's edges, the list's element, and, when DOT
# names Graphviz's dot, that dot reads the file.
#
#   cmake -DFILE=<graph.dot> [-DDOT=<dot>] -P graph_file.cmake
if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "no graph file at ${FILE}")
endif()
file(READ "${FILE}" text)
set(id "\"[0-9A-Fa-fx]+\"")
foreach(edge IN ITEMS "m_sp1" "\\[0\\]" "\\[1\\]" "m_list\\[0\\]")
    if(NOT text MATCHES "${id} -> ${id} \\[label=\"${edge}\"\\];\n")
        message(FATAL_ERROR "${FILE} lacks an edge labelled ${edge}:\n${text}")
    endif()
endforeach()
foreach(node IN ITEMS "IMSubUserVector" "IMSubUser" "TradeOrderList" "TradeOrder")
    if(NOT text MATCHES "${id} \\[label=\"${node}@[0-9A-Fa-fx]+\\\\ncount [0-9]+\"")
        message(FATAL_ERROR "${FILE} lacks a node of ${node}:\n${text}")
    endif()
endforeach()
if(DOT)
    execute_process(COMMAND ${DOT} -Tsvg "${FILE}" -o "${FILE}.svg" RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dot does not read ${FILE}: ${err}")
    endif()
    message(STATUS "dot read ${FILE}")
else()
    message(STATUS "dot not found: the file's edges were checked, not its syntax")
endif()
