# zevororeza_left_out(WHAT PACKAGE...): the check WHAT cannot run on this
# machine until the Debian PACKAGEs are installed. Outside CI that is one line
# of the configure output; under CI (CI=true in the environment, as .ci/run
# sets it) the configure fails instead, every missing package named before
# it stops: CI runs every check or none.
function(zevororeza_left_out what)
    list(JOIN ARGN " " packages)
    if("$ENV{CI}")
        message(SEND_ERROR "${what} cannot run here: install ${packages} (under CI no check is left out)")
    else()
        message(STATUS "${what} left out: install ${packages}")
    endif()
endfunction()
