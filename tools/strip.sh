#!/bin/sh
# The package's strip: as strip does, and the compilers' .comment sections too, which nothing reads.
exec strip --remove-section=.comment "$@"
