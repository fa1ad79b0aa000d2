#!/bin/sh
# SPDX-License-Identifier: MIT
# A census sharded as docs/solver.md runs it on machines, with GNU parallel: three local workers
# stand in for the machines of a hosts file. Merged with solve-merge, the shards must give every
# deal the verdict and the state count of one run of the whole range, and the same figures.
# Usage: census_on_parallel_test.sh KESTRANCE PARALLEL
set -eu
kestrance=$1
parallel=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "3/:" >hosts
"$parallel" --will-cite --sshloginfile hosts --return shard-{}.txt --cleanup \
  "$kestrance" solve --deals 45 --first 300 --shard {}/3 --states 20000 --out shard-{}.txt \
  ::: 0 1 2 >parallel.log 2>&1 || { cat parallel.log; exit 1; }
"$kestrance" solve-merge shard-0.txt shard-1.txt shard-2.txt --out merged.txt >merged.figures
"$kestrance" solve --deals 45 --first 300 --states 20000 --out whole.txt >whole.figures 2>/dev/null
# Times differ from run to run; the deal, its verdict and its states may not.
grep -v '^#' merged.txt | cut -d' ' -f1-3 >merged.verdicts
grep -v '^#' whole.txt | cut -d' ' -f1-3 >whole.verdicts
test "$(wc -l <merged.verdicts)" -eq 45 || { echo "merged $(wc -l <merged.verdicts) deals, not 45"; exit 1; }
diff merged.verdicts whole.verdicts
head -4 merged.figures >merged.counts
head -4 whole.figures >whole.counts
diff merged.counts whole.counts
cat merged.counts
