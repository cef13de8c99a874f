# Warnings apply to our own targets only (see tolo_target_defaults), never to dependencies.
set(TOLO_WARNING_FLAGS -Wall -Wextra)
