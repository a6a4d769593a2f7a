#!/bin/bash
# A study of many designs with GNU parallel, on this machine or spread over
# SSH hosts: one elemira-cli command per design, one JSON line per design.
#
#   parallel_study.sh HOSTS_FILE 'COMMAND OPTIONS' DESIGN.yag... > results.jsonl
#   parallel_study.sh hosts 'sweep --from 144 --to 146' designs/*.yag > results.jsonl
#
# HOSTS_FILE: GNU parallel's --sshloginfile, one login a line ("alice@big",
# "4/ssh -p 2222 bob@small" for four designs at once there), ":" for this
# machine. Each design file is copied to its host, computed there and
# removed; name the designs by paths relative to the current folder, as
# they land relative to the login's home on a host. A host needs elemira-cli on its PATH (set ELEMIRA_CLI to call
# it by another name or path), perl, rsync and, for NEC-2, nec2c; this
# machine needs GNU parallel, ssh, rsync and perl.
#
# Each line: {"design":"designs/x.yag","result":{...what elemira-cli
# printed with --json...}}, "result":null when the command refused the
# design (its message is on the error output). Lines come in the designs'
# order. json_to_csv.pl makes a table of them.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 HOSTS_FILE 'COMMAND OPTIONS' DESIGN.yag..." >&2
  exit 2
fi
hosts=$1
command=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
cli=${ELEMIRA_CLI:-elemira-cli}
# --tagstring puts the design before its line; an empty result still
# gives a line, so no design goes missing from the table. A job its host
# could not run (the host down, the login refused) is tried again, on
# another host when there is one; one that never ran makes the study end
# with GNU parallel's count of them as its exit status.
parallel --sshloginfile "$hosts" --transferfile {} --cleanup --keep-order --tagstring {} --retries 3 \
  "r=\$($cli $command {} --json); echo \"\${r:-null}\"" ::: "$@" | perl "$here/json_line.pl"
