# zevororeza_source_line(VAR FILE MARKER): the number of the line of FILE on
# which MARKER first stands, in VAR. The reports' checks name the culprits'
# lines as the sources have them, not as numbers that an edit leaves behind.
function(zevororeza_source_line var file marker)
    file(READ ${file} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})  # read again when it changes
    string(FIND "${text}" "${marker}" at)
    if(at LESS 0)
        message(FATAL_ERROR "no \"${marker}\" in ${file}")
    endif()
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    set(${var} ${line} PARENT_SCOPE)
endfunction()
