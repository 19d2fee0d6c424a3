#def X {nop:nop}
#include x.a51
#byte Zaehler
if a = #1 then
  mov a,#2
else
  for r7 = 1 to 3
  next
end if
loop
until c
