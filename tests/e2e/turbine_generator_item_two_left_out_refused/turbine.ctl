! the controls of the turbine: the shaft (element 1, nacelle 99 to hub 100) is the generator and
! measures the torque; the three pitch engines are the torsion springs of the actuator bench
BEGINCONTROL_GENERAL
ROUTINE  ULSALS
TURBINE  NACELNO  99
OBJECT   1  Elem 1  Type GENERATOR
OBJECT   1  Elem 1  Measure TORQUE  END 1
OBJECT   2  Elem 51  Type PITCHENG  Blad 1
OBJECT   3  Elem 52  Type PITCHENG  Blad 2
OBJECT   4  Elem 53  Type PITCHENG  Blad 3
GENERATOR  GEAR  20.4849333333
PITCHENG 1  STIFF  10000.0
PITCHENG 1  DTHET  0.5
TURBINE  COMMINT  0.1
ENDCONTROL_GENERAL
! the built-in controller in its baseline scenario (no pitch curve, so no start-up phase)
BEGINULSALS
SCENARIO NREL_5
ENDULSALS
