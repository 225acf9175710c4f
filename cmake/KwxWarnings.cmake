# Warnings are a per-target PRIVATE setting, never forced on consumers. A switch
# over an enumeration that misses a value is an error: adding a symbology, a
# check-digit kind or a component then names every place that must handle it.
function(kwx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror=switch)
endfunction()
