# Warnings are a per-target PRIVATE setting, never forced on consumers.
function(kwx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
