<?xml version="1.0" encoding="UTF-8"?>
<!-- One question's page (QN is the question's number): figures, legend,
     the screenshot and chart, and each student's response. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:str="http://exslt.org/strings" xmlns:t="urn:tallomir:report" exclude-result-prefixes="str t">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="QN" select="'0'"/>

  <!-- There is one run per question, and each would build its keys anew over
       the whole document: the question is found among the questions, a
       student's answer at the question's place among the answers (where the
       data document writes it; t:child-at finds it there without a walk over
       the answers) or else by its id. -->

  <xsl:template name="figure">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:param name="legendClass" select="'legend'"/>
    <xsl:param name="legend"/>
    <tr>
      <td class="count"><xsl:value-of select="$label"/></td>
      <td class="countvalue"><xsl:value-of select="$value"/></td>
      <td></td>
      <td class="{$legendClass}" colspan="6"><xsl:copy-of select="$legend"/></td>
    </tr>
  </xsl:template>

  <xsl:template match="/">
    <xsl:variable name="session" select="ROOT/SESSION"/>
    <xsl:variable name="q" select="/ROOT/SESSION/QUESTIONS/question[@id = concat('q', $QN)]"/>
    <xsl:variable name="qid" select="string($q/@id)"/>
    <xsl:variable name="place" select="count($q[1]/preceding-sibling::question) + 1"/>
    <xsl:variable name="correct" select="normalize-space($q/@CorrectAnswer)"/>
    <xsl:variable name="students" select="$session/STUDENTS/student[$session/TITLE/Hdr/col]"/>
    <html>
      <head>
        <meta name="Generator" content="Tallomir"/>
        <link rel="File-List" href="filelist.xml"/>
        <link rel="Stylesheet" href="stylesheet.css"/>
        <title><xsl:value-of select="concat($session/TITLE/@NAME, ' - ', $q/@name)"/></title>
      </head>
      <body>
        <table border="0" cellpadding="0" cellspacing="0">
          <col width="242"/><col width="170"/><col width="90"/>
          <col width="98"/><col width="98"/><col width="98"/><col width="98"/><col width="98"/><col width="72"/>
          <tr><td class="title" colspan="9"><a name="RANGE!A1"></a><xsl:value-of select="concat($session/TITLE/@NAME, ' - ', $q/@name)"/></td></tr>
          <tr><td class="course" colspan="9"><xsl:value-of select="$session/TITLE/SESSION"/></td></tr>
          <tr><td class="dateline" colspan="9"><xsl:value-of select="$session/TITLE/sdate"/></td></tr>
          <tr><td class="course" colspan="9"><xsl:value-of select="$q/@qType"/></td></tr>
          <tr><td colspan="9">&#160;</td></tr>
          <tr>
            <td class="correct">Correct Answer</td>
            <td class="correct"><xsl:value-of select="$q/@CorrectAnswer"/></td>
            <td></td>
            <td class="legendhead" colspan="6">Legend</td>
          </tr>
          <tr>
            <td class="count"></td><td class="count"></td><td></td>
            <td class="legend" colspan="6">(NR) = No response</td>
          </tr>
          <xsl:call-template name="figure">
            <xsl:with-param name="label" select="'Possible Points'"/><xsl:with-param name="value" select="$q/@possiblePoints"/>
            <xsl:with-param name="legend" select="'Average % = Based only on students who responded to this question'"/>
          </xsl:call-template>
          <xsl:call-template name="figure">
            <xsl:with-param name="label" select="'Average Points'"/><xsl:with-param name="value" select="$q/@AveragePoints"/>
          </xsl:call-template>
          <xsl:call-template name="figure">
            <xsl:with-param name="label" select="'Average %'"/><xsl:with-param name="value" select="$q/@AveragePercentage"/>
            <xsl:with-param name="legendClass" select="'legendbold'"/>
            <xsl:with-param name="legend" select="'Color coding applies if a correct answer is selected'"/>
          </xsl:call-template>
          <tr>
            <td class="count">Total Responses</td>
            <td class="countvalue"><xsl:value-of select="$q/@tresp"/></td>
            <td></td>
            <td class="legend" colspan="6"><span class="font11">Bold Red</span> = incorrect</td>
          </tr>
          <xsl:call-template name="figure">
            <xsl:with-param name="label" select="'Missing Responses'"/><xsl:with-param name="value" select="$q/@mresp"/>
            <xsl:with-param name="legendClass" select="'legendlast'"/>
            <xsl:with-param name="legend" select="'Black = correct'"/>
          </xsl:call-template>
          <tr><td colspan="9">&#160;</td></tr>
          <tr>
            <td colspan="4" valign="top">
              <xsl:if test="normalize-space($q/@file) != ''">
                <img src="{str:encode-uri($q/@file, true())}" width="526" height="301" alt="Screenshot"/>
              </xsl:if>
            </td>
            <td colspan="5" valign="top">
              <xsl:if test="normalize-space($q/@cFile) != ''">
                <img src="{str:encode-uri($q/@cFile, true())}" width="369" height="291" alt="Chart"/>
              </xsl:if>
            </td>
          </tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr><tr><td colspan="9">&#160;</td></tr>
          <xsl:if test="$students">
            <tr><td class="header">Name</td><td class="header">Response</td></tr>
            <xsl:for-each select="$students">
              <xsl:variable name="guess" select="t:child-at(qr, 'q', $place)"/>
              <xsl:variable name="answer" select="$guess[@id = $qid] | qr[not($guess/@id = $qid)]/q[@id = $qid]"/>
              <tr>
                <td class="xl97"><xsl:value-of select="@name"/></td>
                <td>
                  <xsl:attribute name="class">
                    <xsl:choose>
                      <xsl:when test="$correct != '' and ($answer/@Response = '(NR)' or $answer/@icr = '0')">xl96</xsl:when>
                      <xsl:otherwise>xl97</xsl:otherwise>
                    </xsl:choose>
                  </xsl:attribute>
                  <xsl:value-of select="$answer/@Response"/>
                </td>
              </tr>
            </xsl:for-each>
          </xsl:if>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
